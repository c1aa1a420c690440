using System;
using System.IO;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>
    /// A master slide: it owns its layouts; its depending slides are those on
    /// one of them. An external theme is read from a local file only, to
    /// check that it is there, and changes nothing the stand-in keeps. A new
    /// master carries its placeholders (Placeholders).
    /// </summary>
    public partial class MasterSlide
    {
        protected internal override void OnMade()
        {
            base.OnMade();
            Placeholders.FillMaster(this);
        }

        private ISlide[] GetDependingSlides_000() => SlideTree.DependingOn(this);

        private bool HasDependingSlides_Get() => SlideTree.DependingOn(this).Length > 0;

        private IMasterSlide ApplyExternalThemeToDependingSlides_000(string? fname)
        {
            using (File.OpenRead(FilePaths.Exact(SafeContent.LocalPath(fname))))
            {
            }
            return this;
        }
    }
}
