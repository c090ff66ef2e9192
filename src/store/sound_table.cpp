// sound_table.cpp -- the table of the six sounds, shared by both sound backends
#include "sound.h"

SoundTable soundTable;
