/*
 * Passes the command line to RunQuillory, whose result becomes the exit status.
 */
#include "apps/cli/run.h"

using namespace quillory;

int main(int argc, char** argv) { return RunQuillory(argc, argv); }
