/*
 * Forwards the process arguments to korvaMain and returns its exit status.
 */
#include "KorvaMain.h"

int main(int argc, char **argv) { return korvaMain(argc, argv); }
