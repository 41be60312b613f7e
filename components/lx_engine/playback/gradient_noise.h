// Three-dimensional gradient noise for the noise effect: improved Perlin noise and simplex noise
// over Ken Perlin's reference permutation, in single precision. Pure functions over constant
// tables: the frame-array build calls them from its worker threads.
#pragma once

// Roughly -1 to 1; 0 at every integer lattice point.
float perlinNoise3(float x, float y, float z);
// Roughly -1 to 1; 0 at the origin.
float simplexNoise3(float x, float y, float z);
