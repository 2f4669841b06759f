// The headers that the tests add to quorvane_pch.h, precompiled once per
// clang build tree and reused by every test (see QuorvanePrecompiled.cmake):
// the whole of QtCore, which <QtTest> includes, and the parts of Qt Test and
// the Qt GUI headers that read no QT_<module>_LIB macro. qtest.h, which
// chooses the application that QTEST_MAIN starts, and the headers of the
// key, mouse and touch helpers and of QAbstractItemModelTester declare
// what the Qt modules a test links allow; each test still parses them
// itself, with its own definitions.
#include "quorvane_pch.h"

#include <QtCore/QtCore>
#include <QtGui/QColor>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QKeySequence>
#include <QtGui/QRegion>
#include <QtGui/QVector2D>
#include <QtGui/QVector3D>
#include <QtGui/QVector4D>
#include <QtGui/QWindow>
#include <QtTest/qbenchmark.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtestassert.h>
// QFINDTESTDATA reads QT_TESTCASE_BUILDDIR, which the header is made with.
#include <QtTest/qtestcase.h>
#include <QtTest/qtestdata.h>
#include <QtTest/qtesteventloop.h>
#include <QtTest/qtestspontaneevent.h>
#include <google/protobuf/util/message_differencer.h>

#if defined(QT_GUI_LIB) || defined(QT_WIDGETS_LIB) || defined(QT_NETWORK_LIB)
#error "a precompiled header must not define the QT_<module>_LIB macros that each target sets"
#endif
