// umova's entry. The dialogue is not built yet; until it is, the program says so and ends.
#include <unistd.h>

int main() {
  static const char kNote[] = "umova: the calculation dialogue is not built yet.\n";
  ssize_t written = write(1, kNote, sizeof kNote - 1);
  return written < 0 ? 1 : 0;
}
