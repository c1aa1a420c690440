using Ostrel.StandIn.Documents;

namespace Ostrel.Pagora
{
    // The picture of a picture fill and of a picture bullet is the library's
    // Picture class (the interface IPagoraPicture is not named after it).

    public partial class PictureFillFormat
    {
        private IPagoraPicture Picture_Get() => LibraryCalls.Child<Picture>(this, "Picture");
    }

    public partial class BulletFormat
    {
        private IPagoraPicture Picture_Get() => LibraryCalls.Child<Picture>(this, "Picture");
    }
}
