/*
 * Parses the command line and returns Drive's result as the exit status.
 */
#include "main/drive/drive.h"

int main(int argc, char** argv) { return orvessa::main::Drive(orvessa::main::ParseDriveOptions(argc, argv)); }
