/*
 * Hands the command line to RunQuillory, whose result becomes the exit status.
 */
#include "apps/cli/run.h"

int main(int argc, char** argv) { return RunQuillory(argc, argv); }
