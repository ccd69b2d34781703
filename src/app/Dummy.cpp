int tessaravondDummy() { return 0; }
