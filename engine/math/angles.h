// Degree trigonometry used throughout the engine.
//
// Angles are degrees. Sin and Cos answer exact values at whole multiples of 90 degrees, so that
// a quarter turn leaves no 4e-8 residue in matrices and in angles read back from them. The
// computation runs in double and is rounded to float once.
#pragma once

float Sin(float degrees);       // sine of an angle in degrees; exact at multiples of 90
float Cos(float degrees);       // cosine of an angle in degrees; exact at multiples of 90
float ATan(float value);        // arc tangent, in degrees (-90 .. 90)
float ATan2(float y, float x);  // angle of (x, y), in degrees (-180 .. 180)
float ACos(float value);        // arc cosine, in degrees (0 .. 180)
