#pragma once
// The two tables of automatic tiling, shared by the editor, the world maker and the asset maker's
// guide picture (header only: the asset maker links none of the game's libraries).
//
// Rows 10 to 15 of an automatic-tiling page hold the 96 shapes; columns 0 to 8 of each row are
// listed here, columns 9 to 15 hold plain tiles (0). Neighbour bits: 1 up, 2 right, 4 down, 8 left,
// 16 up-right, 32 down-right, 64 down-left, 128 up-left.

// The neighbour mask each shape is drawn for.
inline constexpr int AUTO_TILE_MASKS[6][9] = {
    {38, 110, 76, 4, 12, 14, 6, 0, 0},         {55, 255, 205, 5, 13, 15, 7, 0, 0},
    {19, 155, 137, 1, 9, 11, 3, 0, 0},         {2, 10, 8, 0, 95, 175, 78, 46, 111},
    {223, 191, 143, 31, 39, 77, 207, 63, 159}, {239, 127, 79, 47, 23, 141, 139, 27, 111},
};

// The diagonal neighbours each shape also accepts, present or not.
inline constexpr int AUTO_TILE_CARE[6][9] = {
    {208, 144, 176, 240, 176, 144, 208, 240, 0},
    {192, 240, 48, 240, 48, 0, 192, 0, 0},
    {224, 96, 112, 240, 112, 96, 224, 0, 0},
    {240, 240, 240, 240, 0, 0, 144, 144, 0},
    {0, 0, 0, 0, 192, 48, 0, 0, 0},
    {0, 0, 0, 0, 192, 48, 96, 96, 0},
};
