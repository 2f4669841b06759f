#ifndef QUORVANE_CLIENT_APPLICATION_PROGRAM_H
#define QUORVANE_CLIENT_APPLICATION_PROGRAM_H

namespace application {

// The whole program, as its entry point runs it: opens the logger and hands
// Qt's messages to it, keeps the process's memory out of core files (not
// dumpable, core file limit 0), prepares the web engine, creates the application
// object with the command line, prepares everything the windows rely on
// (style, resources, the resource file beside the program, identity,
// translation, zone table, dictionary, record types), runs the event loop
// with the console and the clock, and takes it all down again. Returns the
// exit status: the event loop's result, 1 when start-up or the event loop
// failed, -1 when the resource file cannot be registered.
int RunProgram(int& argc, char** argv);

// Makes the process non-dumpable, which also keeps the user's other
// processes from attaching to it and reading its memory, and limits its
// core files to nothing, for good (the hard limit too). A failure is
// written to the log.
void KeepMemoryOutOfCoreFiles();

} // namespace application

#endif
