/*
 * Starts the game and hands the main loop's result back as the process's exit status.
 */
#include "app/game.h"

int main() {
  return app::RunGame(false);
}
