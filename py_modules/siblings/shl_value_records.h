// Value records of the drawing values, moved between the managed side and the
// converters of the drawing sibling module ostrel.solenx. The managed side
// declares the same layouts.
#pragma once

#include <cstdint>

struct ShlColorObject {
    uint32_t argb;  // alpha in the top byte, then red, green, blue
};

struct ShlPointFObject {
    float x;
    float y;
};

struct ShlSizeObject {
    int32_t width;
    int32_t height;
};

struct ShlSizeFObject {
    float width;
    float height;
};

struct ShlRectangleFObject {
    float x;
    float y;
    float width;
    float height;
};

static_assert(sizeof(ShlColorObject) == 4);
static_assert(sizeof(ShlPointFObject) == 8);
static_assert(sizeof(ShlSizeObject) == 8);
static_assert(sizeof(ShlSizeFObject) == 8);
static_assert(sizeof(ShlRectangleFObject) == 16);
