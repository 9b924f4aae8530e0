/*
 * Defines the state the converter's dialogue, loader and writers share; the array names hold
 * defaults until SetArrayNames overwrites them.
 */
#include "brentavo.h"

char source_filename[FILENAME_SIZE];
char target_filename[FILENAME_SIZE];
char which_mode;
std::int16_t top_left_x, top_left_y, bottom_right_x, bottom_right_y;
std::int16_t width, height;
Pcx pcxloader;
pcx_struct pcxbuf;
std::FILE* fp;
char bitmap_array_name[ARRAY_NAME_SIZE] = "name_of_bitmap";
char palette_array_name[ARRAY_NAME_SIZE] = "name_of_palette";
