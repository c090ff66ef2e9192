// main.cpp -- Bubenwunsch: the program's entry
#include "loop.h"

int main() { return runProgram(); }
