#ifndef QUORVANE_GUI_LOG_LOGEVENT_H
#define QUORVANE_GUI_LOG_LOGEVENT_H

#include "gui/log/cef.h"

#include <QObject>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

// One audit record in the making: the CEF header fields and the extension
// pairs, gated by the logged-on user's audits word. An object yields at most
// one record, or, when a number list would make it longer than
// cef::MaxRecordBytes, consecutive records of its share of the numbers
// each; texts from outside the program are cut where they would make a
// record longer than that. Pairs are only ever added.
class LogEvent : public QObject
{
    Q_OBJECT

public:
    explicit LogEvent(QObject* parent = nullptr);
    ~LogEvent() override;

    // Bit number `bit` of the user's audits word, read afresh from the
    // registry. Throws std::out_of_range for a bit number of 32 or more.
    bool auditSeverity(cef::Severity bit) const;
    // The audit bit (s) and the details bit (s + 10) of this record's
    // severity s; false for a severity outside 1 to 10.
    bool auditEvent() const;
    bool addEventDetails() const;

    std::string header() const;
    // The whole extension, the whole number list and every text uncut
    // included.
    std::string extension() const;

protected:
    // Adds the concrete class's own keys; false means no record is made.
    virtual bool handleEvent();

    void addKeyValuePair(std::string const& key, int value);
    void addKeyValuePair(std::string const& key, unsigned value);
    void addKeyValuePair(std::string const& key, std::string const& value);
    // Adds `key` holding a text from outside the program (a name, a
    // subject), of any length. Where the record would be longer than
    // cef::MaxRecordBytes with the event's such texts whole, logEvent() cuts
    // them at the end of a whole character or escape, each ending with
    // cef::CutMarker. They share the room the other pairs leave, a text
    // shorter than its share leaving the rest to the longer ones; beside a
    // number list they take at most half of it, unless the list needs less
    // than the other half, so that a long list is still split over few
    // records.
    void addCuttableTextPair(std::string const& key, std::string const& value);
    // Adds `key` holding the numbers in their order, joined by ", "; one
    // such pair per event, with at least one number. Where the record would
    // be longer than cef::MaxRecordBytes with all of them, logEvent() makes
    // as many records as it takes, in order: each as long as it may be, each
    // with the same header and the same other pairs and its share of the
    // numbers, so that every number is written once. A number that would not
    // fit even alone still gets a record of its own, with a warning in the
    // log: a record the system log cuts is better than none.
    void addNumberListPair(std::string const& key, std::vector<std::uint32_t> numbers);

    // Sets what a concrete class fixes at construction.
    void describe(std::int32_t classId, QString const& name, cef::Severity severity);

    // Adds the outcome, builds the record (or the records of a long number
    // list), writes each to the program's log at the priority of its
    // severity and returns them in order.
    std::vector<std::string> logEvent(cef::Outcome outcome);

    std::string m_cefVersion;
    std::string m_cefDeviceVendor;
    std::string m_cefDeviceProduct;
    std::string m_cefDeviceVersion;
    std::int32_t m_cefDeviceEventClassId;
    std::string m_cefName;
    cef::Severity m_cefSeverity;
    std::map<std::string, std::string> m_cefExtension;

private:
    // The extension's text before the number list's value (all of it when
    // the event has no list) and after it.
    struct ExtensionParts
    {
        std::string head;
        std::string tail;
    };

    using Pairs = std::map<std::string, std::string>;

    ExtensionParts extensionParts(Pairs const& pairs) const;
    // The pairs as the records write them: the cuttable texts cut to fit.
    Pairs pairsWithinRecord() const;
    // The length of the number list written whole.
    std::size_t numberListLength() const;
    std::vector<std::string> records() const;
    bool auditSeverityOffset(std::int32_t offset) const;
    void addEscapedPair(std::string const& key, std::string const& escapedValue);
    void addProcessKeys();
    void assertHeaderFields() const;

    std::set<std::string> m_cuttableTextKeys;
    std::string m_numberListKey;
    std::vector<std::uint32_t> m_numberList;
};

#endif
