#ifndef QUORVANE_TESTS_SUPPORT_GATEPROBE_H
#define QUORVANE_TESTS_SUPPORT_GATEPROBE_H

#include "gui/body/bodygate.h"
#include "gui/layoutprobe/layoutprobe.h"

#include <QFont>
#include <QString>

namespace testsupport {

// The stand-in for the layout probe that answers each body as the body asks
// (scriptedprobe.cpp): a test decides the verdict, not the machine's speed.
inline QString ScriptedProbe()
{
    return QStringLiteral(QUORVANE_SCRIPTED_PROBE);
}

// A request to lay `html` out on a screen as a window of a usual size asks
// for it, at 96 dots per inch in the program's default font, a screen's paint
// given the gate's limit.
inline layoutprobe::LayoutRequest ScreenRequest(QString html, int textWidth = 600)
{
    layoutprobe::LayoutRequest request;
    request.textWidth = textWidth;
    request.viewportHeight = 400;
    request.dotsPerInch = 96;
    request.defaultFont = QFont(QStringLiteral("Verdana"), 10).toString();
    request.html = std::move(html);
    request.screenPaintTimeLimit = int(bodygate::BodyGate::ScreenPaintTimeLimit.count());
    return request;
}

// What the stand-in is asked to do with a body, as a comment: laid out as
// any other markup, and not in the body's text.
inline QString ProbeMarker(QString const& word)
{
    return QStringLiteral("<!--probe:") + word + QStringLiteral("-->");
}

// A small body holding a table, which the cheap rule leaves to the probe,
// with `marker` in it; its text is "Plan", "Budget", "Ann".
inline QString ProbedBody(QString const& marker)
{
    return QStringLiteral("<p>Plan</p>") + marker
        + QStringLiteral("<table border=\"1\"><tr><td>Budget</td><td>Ann</td></tr></table>");
}

// Points the program's body gate at a probe program, with a memory limit and
// a scale of its time limits, while it lives, and back at the probe and
// limits it had after (the program's own, unless a test set others). Either
// way every verdict remembered is forgotten.
class GateProbe
{
public:
    explicit GateProbe(QString const& program,
                       qint64 memoryLimit = bodygate::BodyGate::DefaultMemoryLimit,
                       double timeScale = 1)
        : m_program(bodygate::BodyGate::Instance().program())
        , m_memoryLimit(bodygate::BodyGate::Instance().memoryLimit())
        , m_timeScale(bodygate::BodyGate::Instance().timeScale())
    {
        bodygate::BodyGate& gate = bodygate::BodyGate::Instance();
        gate.setProbe(program, memoryLimit);
        gate.setTimeScale(timeScale);
    }

    ~GateProbe()
    {
        bodygate::BodyGate& gate = bodygate::BodyGate::Instance();
        gate.setProbe(m_program, m_memoryLimit);
        gate.setTimeScale(m_timeScale);
    }

    GateProbe(GateProbe const&) = delete;
    GateProbe& operator=(GateProbe const&) = delete;

private:
    QString const m_program;
    qint64 const m_memoryLimit;
    double const m_timeScale;
};

} // namespace testsupport

#endif
