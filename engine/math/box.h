// Axis-aligned box helpers. Boxes are given by their minimum and maximum corners; results come
// back through the reference parameters. Pure computation, any space.
#pragma once

// Per axis the smaller and the larger of the two points' values.
void BoxFromPoints(float x1, float y1, float z1, float x2, float y2, float z2, float& min_x,
                   float& min_y, float& min_z, float& max_x, float& max_y, float& max_z);
// The box around three points; starts from minima 1000000 and maxima -1000000.
void BoxFromTri(float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3,
                float z3, float& min_x, float& min_y, float& min_z, float& max_x, float& max_y,
                float& max_z);
// 1 when the boxes overlap or touch on all three axes, else 0.
int BoxBoxIntersection(float min_x1, float min_y1, float min_z1, float max_x1, float max_y1,
                       float max_z1, float min_x2, float min_y2, float min_z2, float max_x2,
                       float max_y2, float max_z2);
// 1 when the sphere reaches the box (squared distance from the centre to the box <= radius^2).
int BoxSphereIntersection(float min_x, float min_y, float min_z, float max_x, float max_y,
                          float max_z, float x, float y, float z, float radius);
