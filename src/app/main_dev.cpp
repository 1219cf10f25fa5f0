/*
 * Starts the development build; a command line that is not understood ends it with status 2.
 */
#include "app/game.h"

int main(int argc, char** argv) {
  const auto options = app::ParseRunOptions(argc, argv, true);
  return options ? app::RunGame(*options) : 2;
}
