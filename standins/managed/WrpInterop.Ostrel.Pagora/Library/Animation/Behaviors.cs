using System;
using System.Collections.Concurrent;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora.Animation
{
    /// <summary>
    /// The behaviours of an effect, in its item list. A behaviour added
    /// without an owner becomes the collection's own; a removed one is on its
    /// own again.
    /// </summary>
    public partial class BehaviorCollection
    {
        private void Add_000(IBehavior? item) => Items.Add(item);

        private int IndexOf_000(IBehavior? item) => Items.IndexOf(item);

        private void Insert_000(int index, IBehavior? item) => Items.Insert(index, item);

        private void CopyTo_000(object? array, int arrayIndex) => ItemArrays.CopyTo(ItemList, array, arrayIndex);

        private bool Remove_000(IBehavior? item) => Items.TryRemove(item);

        private void RemoveAt_000(int index) => Items.RemoveAt(index);

        private void Clear_000() => Items.Clear();

        private bool Contains_000(IBehavior? item) => Items.Contains(item);
    }

    /// <summary>
    /// Makes new behaviours of the eight kinds, each on its own until a
    /// behaviour collection takes it.
    /// </summary>
    public partial class BehaviorFactory
    {
        private IColorEffect CreateColorEffect_000() => Make.New<ColorEffect>(null);

        private ICommandEffect CreateCommandEffect_000() => Make.New<CommandEffect>(null);

        private IFilterEffect CreateFilterEffect_000() => Make.New<FilterEffect>(null);

        private IMotionEffect CreateMotionEffect_000() => Make.New<MotionEffect>(null);

        private IPropertyEffect CreatePropertyEffect_000() => Make.New<PropertyEffect>(null);

        private IRotationEffect CreateRotationEffect_000() => Make.New<RotationEffect>(null);

        private IScaleEffect CreateScaleEffect_000() => Make.New<ScaleEffect>(null);

        private ISetEffect CreateSetEffect_000() => Make.New<SetEffect>(null);
    }

    /// <summary>
    /// An animated property named by its value, a value of the whole process
    /// that every deck holds and no list owns: a predefined one (a static
    /// field, `ppt_x`) carries its field's name as its value, and
    /// get_or_create_by_value gives it for that name; for any other value it
    /// gives one custom property, the same object for the same value. A
    /// document holds such a property as its value and reads back the
    /// process's (IProcessValue).
    /// </summary>
    public partial class BehaviorProperty : IProcessValue
    {
        private static readonly ConcurrentDictionary<string, BehaviorProperty> s_byValue = new(StringComparer.Ordinal);

        private static BehaviorProperty GetOrCreateByValue_000(string? propertyValue) => ByValue(propertyValue);

        internal static BehaviorProperty ByValue(string? value) =>
            StandInFactory.StaticNamed(typeof(BehaviorProperty), value ?? throw new ArgumentNullException("propertyValue"),
                                       typeof(BehaviorProperty)) as BehaviorProperty ??
            s_byValue.GetOrAdd(value, name => Owners.OfTheProcess(Make.New<BehaviorProperty>(null, ("Value", name), ("IsCustom", true))));

        protected internal override void OnStaticField(string name) => SetProperty("Value", name);

        StandInObject? IProcessValue.OfTheProcess() => GetProperty<string>("Value") is string value ? ByValue(value) : null;
    }

    /// <summary>
    /// The properties a behaviour animates, in its item list; add and
    /// index_of name a property by its value. Properties are shared values:
    /// a collection holds them without owning them, as the list members do.
    /// </summary>
    public partial class BehaviorPropertyCollection
    {
        private void Add_000(string? propertyValue) => Items.Add(BehaviorProperty.ByValue(propertyValue));

        private int IndexOf_000(string? propertyValue) =>
            ItemList.FindIndex(item => item is StandInObject property && property.GetProperty<string>("Value") == propertyValue);
    }
}
