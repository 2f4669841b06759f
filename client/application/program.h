#ifndef QUORVANE_CLIENT_APPLICATION_PROGRAM_H
#define QUORVANE_CLIENT_APPLICATION_PROGRAM_H

namespace application {

// The whole program, as its entry point runs it: opens the logger and hands
// Qt's messages to it, prepares the web engine, creates the application
// object with the command line, prepares everything the windows rely on
// (style, resources, the resource file beside the program, identity,
// translation, zone table, dictionary, record types), runs the event loop
// with the console and the clock, and takes it all down again. Returns the
// exit status: the event loop's result, 1 when start-up or the event loop
// failed, -1 when the resource file cannot be registered.
int RunProgram(int& argc, char** argv);

} // namespace application

#endif
