// sound_table.cpp -- the table of the six sounds, shared by every sound backend
#include "sound_device.h"

SoundTable soundTable;
