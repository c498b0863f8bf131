#pragma once

// The program's four long-lived objects, created in a fixed order and destroyed in reverse.
class Program
{
public:
    Program() = default;
    ~Program();
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    // Creates the start window, the data module, the browser window and the warning window.
    // Throws what their creation throws (a missing database client library).
    void create();
    // Shows the start window (its show handler runs) and runs the event loop until it closes,
    // or ends at once when the warning asked the program to end during that show handler.
    int run();
    void destroy();

private:
    bool m_endRequested = false;
};
