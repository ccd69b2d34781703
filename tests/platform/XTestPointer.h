#pragma once

// The pointer of the X server driven through its XTest extension, as a user's hand drives it.
// Kept apart from the test so that the X headers' macros meet no Qt code.
class XTestPointer
{
public:
    XTestPointer();
    ~XTestPointer();
    XTestPointer(const XTestPointer&) = delete;
    XTestPointer& operator=(const XTestPointer&) = delete;

    // Whether the server was reached and has the extension.
    bool isAvailable() const;
    // Each call returns once the server has handled it.
    void moveTo(int x, int y);
    // Press and release; 1 the left button, 3 the right one.
    void click(unsigned int button);

private:
    void* mDisplay = nullptr;
};
