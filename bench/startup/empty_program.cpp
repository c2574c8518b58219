// The start-up benchmark's anchor: linked against everything the game is,
// it does nothing, so that its time is what loading those libraries costs.
int main() { return 0; }
