/* The floor of the benchmark: writes N bytes to standard output from a
 * 64 KB buffer with write(), the least a program that writes a report of N
 * bytes must do.
 *
 *   quarnelle-writer N > FILE
 */
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

int main(int argc, char** argv) {
  static char block[64 * 1024];
  if (argc != 2) return 2;
  unsigned long long left = strtoull(argv[1], NULL, 10);
  memset(block, 'x', sizeof block);
  while (left > 0) {
    const size_t size = left < sizeof block ? (size_t)left : sizeof block;
    const ssize_t written = write(STDOUT_FILENO, block, size);
    if (written <= 0) return 1;
    left -= (unsigned long long)written;
  }
  return 0;
}
