/*
 * Hands the arguments to RunProgram() and returns its status to the system.
 */
#include "application/program.h"

int main(int argc, char** argv)
{
    return application::RunProgram(argc, argv);
}
