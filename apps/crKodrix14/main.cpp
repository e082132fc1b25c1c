/*
 * Runs the shared creator with the code-list dictionary configuration and returns its exit code.
 */
#include "CreatorMain.h"

int main(int argc, char *argv[])
{
    return runCreator(argc, argv, CreatorConfig::Dictionary::CodeLists);
}
