// Conversions between RGB and HSV in the three number forms the program uses: 8-bit components,
// 16.16 fixed point (0x10000 = 1.0) and float (0.0 to 1.0), plus a 20-bit fraction form for
// the colour mixing that needs more headroom. Hue is a fraction of a full turn: 0 and 1.0 red,
// 1/6 yellow, 2/6 green, 3/6 cyan, 4/6 blue, 5/6 magenta. Used by the colour picker, the effect
// presets, the engine's colour mixing and the model's colour records.
#pragma once

#include <cstdint>

// 8-bit RGB (values above 255 count as 255) to HSV in 16.16.
void rgbToHsv(uint32_t r, uint32_t g, uint32_t b, uint32_t* h, uint32_t* s, uint32_t* v);
// HSV in 16.16 to 8-bit RGB; a hue of 1.0 wraps to red.
void hsvToRgb(uint32_t h, uint32_t s, uint32_t v, uint32_t* r, uint32_t* g, uint32_t* b);

// RGB in 16.16 (above 0x10000 counts as 0x10000) to HSV in 16.16.
void rgbToHsv16(uint32_t r, uint32_t g, uint32_t b, uint32_t* h, uint32_t* s, uint32_t* v);
// HSV in 16.16 to RGB in 16.16.
void hsvToRgb16(uint32_t h, uint32_t s, uint32_t v, uint32_t* r, uint32_t* g, uint32_t* b);

// Float RGB (above 1 counts as 1) to float HSV.
void rgbToHsvF(float r, float g, float b, float* h, float* s, float* v);
// Float HSV to float RGB.
void hsvToRgbF(float h, float s, float v, float* r, float* g, float* b);
// Float hue and saturation to float RGB at full value.
void hsToRgbF(float h, float s, float* r, float* g, float* b);

// 8-bit RGB to HSV with 20 fraction bits (0x100000 = 1.0), truncating.
void rgbToHsv20(uint32_t r, uint32_t g, uint32_t b, uint32_t* h, uint32_t* s, uint32_t* v);
