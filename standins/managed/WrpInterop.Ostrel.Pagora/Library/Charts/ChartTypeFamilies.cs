using System;
using System.Collections.Generic;
using Ostrel.Pagora.Charts;
using G = Ostrel.Pagora.Charts.CombinableSeriesTypesGroup;
using T = Ostrel.Pagora.Charts.ChartType;

namespace Ostrel.StandIn.Library
{
    /// <summary>The families of chart types, which decide what a series of the type holds.</summary>
    internal enum ChartFamily
    {
        Column,
        Bar,
        Line,
        Pie,
        Area,
        Scatter,
        Stock,
        Surface,
        Doughnut,
        Bubble,
        Radar,
        Hierarchy, // treemap and sunburst: their points are sized
        Statistic, // histogram, pareto line, box and whisker, waterfall, funnel, map
        Mixed,
    }

    /// <summary>
    /// One row per chart type: its family, whether it is drawn in 3-D, and
    /// the series group that series of the type share. The characterizer's
    /// predicates, the series groups and the sample data read it.
    /// </summary>
    internal sealed record ChartTypeFamily(ChartFamily Family, bool ThreeD, G? Group)
    {
        private static readonly Dictionary<T, ChartTypeFamily> s_table = new()
        {
            [T.CLUSTERED_COLUMN] = new(ChartFamily.Column, false, G.BAR_CHART_VERT_CLUSTERED),
            [T.STACKED_COLUMN] = new(ChartFamily.Column, false, G.BAR_CHART_VERT_STACKED),
            [T.PERCENTS_STACKED_COLUMN] = new(ChartFamily.Column, false, G.BAR_CHART_VERT_PERCENTS_STACKED),
            [T.CLUSTERED_COLUMN_3D] = new(ChartFamily.Column, true, G.BAR_3D_CHART_VERT_CLUSTERED),
            [T.STACKED_COLUMN_3D] = new(ChartFamily.Column, true, G.BAR_3D_CHART_VERT_STACKED_COLUMN_3D),
            [T.PERCENTS_STACKED_COLUMN_3D] = new(ChartFamily.Column, true, G.BAR_3D_CHART_VERT_PERCENTS_STACKED_COLUMN_3D),
            [T.COLUMN_3D] = new(ChartFamily.Column, true, G.BAR_3D_CHART_VERT),
            [T.CLUSTERED_CYLINDER] = new(ChartFamily.Column, true, G.BAR_3D_CHART_VERT_CLUSTERED),
            [T.STACKED_CYLINDER] = new(ChartFamily.Column, true, G.BAR_3D_CHART_VERT_STACKED_CYLINDER),
            [T.PERCENTS_STACKED_CYLINDER] = new(ChartFamily.Column, true, G.BAR_3D_CHART_VERT_PERCENTS_STACKED_CYLINDER),
            [T.CYLINDER_3D] = new(ChartFamily.Column, true, G.BAR_3D_CHART_VERT),
            [T.CLUSTERED_CONE] = new(ChartFamily.Column, true, G.BAR_3D_CHART_VERT_CLUSTERED),
            [T.STACKED_CONE] = new(ChartFamily.Column, true, G.BAR_3D_CHART_VERT_STACKED_CONE),
            [T.PERCENTS_STACKED_CONE] = new(ChartFamily.Column, true, G.BAR_3D_CHART_VERT_PERCENTS_STACKED_CONE),
            [T.CONE_3D] = new(ChartFamily.Column, true, G.BAR_3D_CHART_VERT),
            [T.CLUSTERED_PYRAMID] = new(ChartFamily.Column, true, G.BAR_3D_CHART_VERT_CLUSTERED),
            [T.STACKED_PYRAMID] = new(ChartFamily.Column, true, G.BAR_3D_CHART_VERT_STACKED_PYRAMID),
            [T.PERCENTS_STACKED_PYRAMID] = new(ChartFamily.Column, true, G.BAR_3D_CHART_VERT_PERCENTS_STACKED_PYRAMID),
            [T.PYRAMID_3D] = new(ChartFamily.Column, true, G.BAR_3D_CHART_VERT),
            [T.LINE] = new(ChartFamily.Line, false, G.LINE_CHART_LINE),
            [T.STACKED_LINE] = new(ChartFamily.Line, false, G.LINE_CHART_STACKED_LINE),
            [T.PERCENTS_STACKED_LINE] = new(ChartFamily.Line, false, G.LINE_CHART_PERCENTS_STACKED_LINE),
            [T.LINE_WITH_MARKERS] = new(ChartFamily.Line, false, G.LINE_CHART_LINE),
            [T.STACKED_LINE_WITH_MARKERS] = new(ChartFamily.Line, false, G.LINE_CHART_STACKED_LINE),
            [T.PERCENTS_STACKED_LINE_WITH_MARKERS] = new(ChartFamily.Line, false, G.LINE_CHART_PERCENTS_STACKED_LINE),
            [T.LINE_3D] = new(ChartFamily.Line, true, G.LINE_3D_CHART),
            [T.PIE] = new(ChartFamily.Pie, false, G.PIE_CHART),
            [T.PIE_3D] = new(ChartFamily.Pie, true, G.PIE_3D_CHART),
            [T.PIE_OF_PIE] = new(ChartFamily.Pie, false, G.PIE_OF_PIE_CHART),
            [T.EXPLODED_PIE] = new(ChartFamily.Pie, false, G.PIE_CHART),
            [T.EXPLODED_PIE_3D] = new(ChartFamily.Pie, true, G.PIE_3D_CHART),
            [T.BAR_OF_PIE] = new(ChartFamily.Pie, false, G.BAR_OF_PIE_CHART),
            [T.PERCENTS_STACKED_BAR] = new(ChartFamily.Bar, false, G.BAR_CHART_HORIZ_PERCENTS_STACKED),
            [T.CLUSTERED_BAR_3D] = new(ChartFamily.Bar, true, G.BAR_3D_CHART_HORIZ_CLUSTERED),
            [T.CLUSTERED_BAR] = new(ChartFamily.Bar, false, G.BAR_CHART_HORIZ_CLUSTERED),
            [T.STACKED_BAR] = new(ChartFamily.Bar, false, G.BAR_CHART_HORIZ_STACKED),
            [T.STACKED_BAR_3D] = new(ChartFamily.Bar, true, G.BAR_3D_CHART_HORIZ_STACKED_BAR_3D),
            [T.PERCENTS_STACKED_BAR_3D] = new(ChartFamily.Bar, true, G.BAR_3D_CHART_HORIZ_PERCENTS_STACKED_BAR_3D),
            [T.CLUSTERED_HORIZONTAL_CYLINDER] = new(ChartFamily.Bar, true, G.BAR_3D_CHART_HORIZ_CLUSTERED),
            [T.STACKED_HORIZONTAL_CYLINDER] = new(ChartFamily.Bar, true, G.BAR_3D_CHART_HORIZ_STACKED_CYLINDER),
            [T.PERCENTS_STACKED_HORIZONTAL_CYLINDER] = new(ChartFamily.Bar, true, G.BAR_3D_CHART_HORIZ_PERCENTS_STACKED_CYLINDER),
            [T.CLUSTERED_HORIZONTAL_CONE] = new(ChartFamily.Bar, true, G.BAR_3D_CHART_HORIZ_CLUSTERED),
            [T.STACKED_HORIZONTAL_CONE] = new(ChartFamily.Bar, true, G.BAR_3D_CHART_HORIZ_STACKED_CONE),
            [T.PERCENTS_STACKED_HORIZONTAL_CONE] = new(ChartFamily.Bar, true, G.BAR_3D_CHART_HORIZ_PERCENTS_STACKED_CONE),
            [T.CLUSTERED_HORIZONTAL_PYRAMID] = new(ChartFamily.Bar, true, G.BAR_3D_CHART_HORIZ_CLUSTERED),
            [T.STACKED_HORIZONTAL_PYRAMID] = new(ChartFamily.Bar, true, G.BAR_3D_CHART_HORIZ_STACKED_PYRAMID),
            [T.PERCENTS_STACKED_HORIZONTAL_PYRAMID] = new(ChartFamily.Bar, true, G.BAR_3D_CHART_HORIZ_PERCENTS_STACKED_PYRAMID),
            [T.AREA] = new(ChartFamily.Area, false, G.AREA_CHART_AREA),
            [T.STACKED_AREA] = new(ChartFamily.Area, false, G.AREA_CHART_STACKED_AREA),
            [T.PERCENTS_STACKED_AREA] = new(ChartFamily.Area, false, G.AREA_CHART_PERCENTS_STACKED_AREA),
            [T.AREA_3D] = new(ChartFamily.Area, true, G.AREA_CHART_AREA_3D),
            [T.STACKED_AREA_3D] = new(ChartFamily.Area, true, G.AREA_CHART_STACKED_AREA_3D),
            [T.PERCENTS_STACKED_AREA_3D] = new(ChartFamily.Area, true, G.AREA_CHART_PERCENTS_STACKED_AREA_3D),
            [T.SCATTER_WITH_MARKERS] = new(ChartFamily.Scatter, false, G.SCATTER_STRAIGHT_MARKER),
            [T.SCATTER_WITH_SMOOTH_LINES_AND_MARKERS] = new(ChartFamily.Scatter, false, G.SCATTER_SMOOTH_MARKER),
            [T.SCATTER_WITH_SMOOTH_LINES] = new(ChartFamily.Scatter, false, G.SCATTER_SMOOTH_MARKER),
            [T.SCATTER_WITH_STRAIGHT_LINES_AND_MARKERS] = new(ChartFamily.Scatter, false, G.SCATTER_STRAIGHT_MARKER),
            [T.SCATTER_WITH_STRAIGHT_LINES] = new(ChartFamily.Scatter, false, G.SCATTER_STRAIGHT_MARKER),
            [T.HIGH_LOW_CLOSE] = new(ChartFamily.Stock, false, G.STOCK_HIGH_LOW_CLOSE),
            [T.OPEN_HIGH_LOW_CLOSE] = new(ChartFamily.Stock, false, G.STOCK_OPEN_HIGH_LOW_CLOSE),
            [T.VOLUME_HIGH_LOW_CLOSE] = new(ChartFamily.Stock, false, G.STOCK_VOLUME_HIGH_LOW_CLOSE),
            [T.VOLUME_OPEN_HIGH_LOW_CLOSE] = new(ChartFamily.Stock, false, G.STOCK_VOLUME_OPEN_HIGH_LOW_CLOSE),
            [T.SURFACE_3D] = new(ChartFamily.Surface, true, G.SURFACE_CHART_SURFACE_3D),
            [T.WIREFRAME_SURFACE_3D] = new(ChartFamily.Surface, true, G.SURFACE_CHART_WIREFRAME_SURFACE_3D),
            [T.CONTOUR] = new(ChartFamily.Surface, false, G.SURFACE_CHART_CONTOUR),
            [T.WIREFRAME_CONTOUR] = new(ChartFamily.Surface, false, G.SURFACE_CHART_WIREFRAME_CONTOUR),
            [T.DOUGHNUT] = new(ChartFamily.Doughnut, false, G.DOUGHNUT_CHART),
            [T.EXPLODED_DOUGHNUT] = new(ChartFamily.Doughnut, false, G.DOUGHNUT_CHART),
            [T.BUBBLE] = new(ChartFamily.Bubble, false, G.BUBBLE_CHART),
            [T.BUBBLE_WITH_3D] = new(ChartFamily.Bubble, true, G.BUBBLE_CHART),
            [T.RADAR] = new(ChartFamily.Radar, false, G.RADAR_CHART),
            [T.RADAR_WITH_MARKERS] = new(ChartFamily.Radar, false, G.RADAR_CHART),
            [T.FILLED_RADAR] = new(ChartFamily.Radar, false, G.FILLED_RADAR_CHART),
            [T.SERIES_OF_MIXED_TYPES] = new(ChartFamily.Mixed, false, null),
            [T.TREEMAP] = new(ChartFamily.Hierarchy, false, G.TREEMAP_CHART),
            [T.SUNBURST] = new(ChartFamily.Hierarchy, false, G.SUNBURST_CHART),
            [T.HISTOGRAM] = new(ChartFamily.Statistic, false, G.HISTOGRAM_CHART),
            [T.PARETO_LINE] = new(ChartFamily.Statistic, false, G.PARETO_LINE_CHART),
            [T.BOX_AND_WHISKER] = new(ChartFamily.Statistic, false, G.BOX_AND_WHISKER_CHART),
            [T.WATERFALL] = new(ChartFamily.Statistic, false, G.WATERFALL_CHART),
            [T.FUNNEL] = new(ChartFamily.Statistic, false, G.FUNNEL_CHART),
            [T.MAP] = new(ChartFamily.Statistic, false, G.MAP_CHART),
        };

        /// <summary>The row of a chart type; a value that names no chart type is refused.</summary>
        public static ChartTypeFamily Of(ChartType type) =>
            s_table.TryGetValue(type, out ChartTypeFamily? row)
                ? row
                : throw new ArgumentOutOfRangeException(nameof(type), (int)type, "The value names no chart type.");

        /// <summary>The series group of series of a type: mixed types have none.</summary>
        public static G GroupOf(ChartType type) =>
            Of(type).Group ?? throw new ArgumentException("A series has a single chart type, not a mix of types.", nameof(type));

        /// <summary>Column and bar charts drawn in 3-D (cylinders, cones and pyramids among them).</summary>
        public bool IsBar3D => ThreeD && Family is ChartFamily.Column or ChartFamily.Bar;

        /// <summary>Scatter and bubble series place their points by X and Y values.</summary>
        public bool UsesXAndY => Family is ChartFamily.Scatter or ChartFamily.Bubble;

        /// <summary>Treemap and sunburst points hold a size.</summary>
        public bool UsesSize => Family == ChartFamily.Hierarchy;

        /// <summary>Trend lines fit flat charts of values along an axis.</summary>
        public bool HasTrendLines =>
            !ThreeD && Family is ChartFamily.Column or ChartFamily.Bar or ChartFamily.Line or ChartFamily.Area
                or ChartFamily.Scatter or ChartFamily.Bubble or ChartFamily.Stock;

        /// <summary>X error bars: flat charts with a value axis across (bar, scatter, bubble).</summary>
        public bool AllowsErrorBarsX => !ThreeD && Family is ChartFamily.Bar or ChartFamily.Scatter or ChartFamily.Bubble;

        /// <summary>Y error bars: flat charts with a value axis upwards.</summary>
        public bool AllowsErrorBarsY =>
            !ThreeD && Family is ChartFamily.Column or ChartFamily.Line or ChartFamily.Area or ChartFamily.Scatter
                or ChartFamily.Bubble;
    }
}
