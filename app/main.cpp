#include "Shell.h"

int main(int argc, char** argv) {
    return Shell::run(argc, argv);
}
