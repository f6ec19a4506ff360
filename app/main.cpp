#include <malloc.h>

#include "Shell.h"

// Decoded pictures and texture pixels of a megabyte or more come and go while screens load. glibc
// would raise its mapping threshold past them after the first is freed and serve the later ones from
// the heap, where their holes stay resident; a fixed threshold maps each one and returns it whole.
constexpr int LARGE_BLOCK_BYTES = 256 * 1024;

int main(int argc, char** argv) {
    mallopt(M_MMAP_THRESHOLD, LARGE_BLOCK_BYTES);
    return Shell::run(argc, argv);
}
