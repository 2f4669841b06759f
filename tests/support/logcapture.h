#ifndef QUORVANE_TESTS_SUPPORT_LOGCAPTURE_H
#define QUORVANE_TESTS_SUPPORT_LOGCAPTURE_H

#include <ace/Log_Msg_Callback.h>
#include <ace/Log_Priority.h>

#include <string>
#include <vector>

// Captures what the program's logger writes, with its priority, while it
// lives: the test machine has no system log to read back.
class LogCapture : public ACE_Log_Msg_Callback
{
public:
    struct Entry
    {
        ACE_Log_Priority priority;
        std::string text;
    };

    LogCapture();
    ~LogCapture() override;

    LogCapture(LogCapture const&) = delete;
    LogCapture& operator=(LogCapture const&) = delete;

    void log(ACE_Log_Record& record) override;

    std::vector<Entry> const& entries() const { return m_entries; }
    // Every entry's text, in order, as one string.
    std::string text() const;

private:
    std::vector<Entry> m_entries;
    ACE_Log_Msg_Callback* m_previousCallback;
    unsigned long m_previousFlags;
};

#endif
