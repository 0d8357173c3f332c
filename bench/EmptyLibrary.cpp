// A library with nothing in it: what loading any library costs, for the first-read floor.
extern "C" __attribute__((visibility("default"))) int velmuteBenchEmptyLibrary() { return 0; }
