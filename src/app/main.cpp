/*
 * Hands the command line to runKinora() and returns its exit code.
 */
#include "app/Startup.h"

int main(int argc, char *argv[])
{
    return kinora::runKinora(argc, argv);
}
