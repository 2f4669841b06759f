/*
 * Compares the descriptors compiled into the program with a hand-kept text table of the wire
 * schema. expectedFiles() cuts the table into one list of lines per file, and describeFile()
 * renders a generated file in the same notation, so that a plain list comparison finds any
 * difference. Further tests count the table, match it against the source directory, and check
 * rules over all fields through forEachField(). The table decides which files are looked at, which
 * is why its completeness has a test of its own.
 */
#include "wireschematable.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>

#include <QtTest>

#include <map>
#include <sstream>
#include <string>

namespace gp = google::protobuf;

namespace {
// The expected lines of every file of the table, by file name.
std::map<QString, QStringList> expectedFiles()
{
    // The map sorts by file name, which gives the directory test and forEachField() a fixed order.
    std::map<QString, QStringList> files;
    std::istringstream table(wireSchemaTable);
    QString current;
    for (std::string line; std::getline(table, line);) {
        const QString text = QString::fromStdString(line).trimmed();
        // The raw string starts with a line break and has blank lines between blocks; without this
        // skip they would become entries of their own.
        if (text.isEmpty()) {
            continue;
        }
        // The name starts after the five characters of "file ". The line itself is still stored
        // below, because describeFile() also begins with it.
        if (text.startsWith(QLatin1String("file "))) {
            current = text.mid(5);
        }
        files[current] << text;
    }
    return files;
}

// Messages and enums give their full name, such as vesk.Message, so a type that moves to another
// package is noticed. Scalars give the declared type, which keeps sint32 apart from int32 although
// both are the same C++ type.
std::string typeOf(gp::FieldDescriptor const& field)
{
    if (field.message_type() != nullptr) {
        return field.message_type()->full_name();
    }
    if (field.enum_type() != nullptr) {
        return field.enum_type()->full_name();
    }
    return field.type_name();
}

// Only the packed option is allowed on a field; anything else shows up.
std::string optionsOf(gp::FieldDescriptor const& field)
{
    // Works on a copy with packed removed, so any bytes left over belong to some other option. An
    // explicit packed = false leaves no trace and reads like an unpacked field.
    gp::FieldOptions others = field.options();
    others.clear_packed();
    std::string text = field.options().packed() ? " packed" : "";
    if (others.ByteSizeLong() != 0) {
        text += " options";
    }
    return text;
}

// The order of the parts must match the table, as in "30 ekey uint32 repeated packed". Optional
// fields get no label. The words default and oneof occur in no field line of the table, so a field
// that gains either one fails the comparison.
QString fieldLine(gp::FieldDescriptor const& field)
{
    std::ostringstream line;
    line << field.number() << ' ' << field.name() << ' ' << typeOf(field);
    if (field.is_required()) {
        line << " required";
    } else if (field.is_repeated()) {
        line << " repeated";
    }
    line << optionsOf(field);
    if (field.has_default_value()) {
        line << " default";
    }
    if (field.containing_oneof() != nullptr) {
        line << " oneof";
    }
    return QString::fromStdString(line.str());
}

// Values are listed in order of declaration with their numbers, so renaming, renumbering or
// reordering them changes the line.
QString enumLine(gp::EnumDescriptor const& type)
{
    std::ostringstream line;
    line << "enum " << type.name();
    for (int i = 0; i < type.value_count(); ++i) {
        line << ' ' << type.value(i)->name() << '=' << type.value(i)->number();
    }
    return QString::fromStdString(line.str());
}

// Enums come before fields, as in the table. Nested messages, extensions and options have no lines
// there, so their mere appearance causes a mismatch and their content need not be described.
void describeMessage(gp::Descriptor const& message, QStringList& lines)
{
    lines << QStringLiteral("message %1").arg(QString::fromStdString(message.name()));
    for (int i = 0; i < message.enum_type_count(); ++i) {
        lines << enumLine(*message.enum_type(i));
    }
    for (int i = 0; i < message.nested_type_count(); ++i) {
        lines << QStringLiteral("nested %1").arg(QString::fromStdString(message.nested_type(i)->name()));
    }
    if (message.extension_range_count() != 0 || message.extension_count() != 0) {
        lines << QStringLiteral("extensions");
    }
    if (message.options().ByteSizeLong() != 0) {
        lines << QStringLiteral("options");
    }
    for (int i = 0; i < message.field_count(); ++i) {
        lines << fieldLine(*message.field(i));
    }
}

// A generated file written in the notation of the table.
QStringList describeFile(gp::FileDescriptor const& file)
{
    QStringList lines;
    lines << QStringLiteral("file %1").arg(QString::fromStdString(file.name()));
    // Written only for a file that is not proto2, since the table has no syntax lines. Presence
    // and closed enums depend on that syntax.
    if (file.syntax() != gp::FileDescriptor::SYNTAX_PROTO2) {
        lines << QStringLiteral("syntax %1").arg(gp::FileDescriptor::SyntaxName(file.syntax()));
    }
    if (!file.package().empty()) {
        lines << QStringLiteral("package %1").arg(QString::fromStdString(file.package()));
    }
    // Imports keep the order of the source file, so swapping two of them counts as a difference.
    for (int i = 0; i < file.dependency_count(); ++i) {
        lines << QStringLiteral("import %1").arg(QString::fromStdString(file.dependency(i)->name()));
    }
    if (file.options().ByteSizeLong() != 0) {
        lines << QStringLiteral("options");
    }
    for (int i = 0; i < file.service_count(); ++i) {
        lines << QStringLiteral("service %1").arg(QString::fromStdString(file.service(i)->name()));
    }
    if (file.extension_count() != 0) {
        lines << QStringLiteral("extensions");
    }
    for (int i = 0; i < file.enum_type_count(); ++i) {
        lines << enumLine(*file.enum_type(i));
    }
    for (int i = 0; i < file.message_type_count(); ++i) {
        describeMessage(*file.message_type(i), lines);
    }
    return lines;
}

// Gives null when no file of that name is in the generated pool; callers check this before use.
gp::FileDescriptor const* generatedFile(QString const& name)
{
    return gp::DescriptorPool::generated_pool()->FindFileByName(name.toStdString());
}

// Calls visit for every field of every message of the schema's files.
template <typename Visit>
void forEachField(Visit visit)
{
    // Only top-level messages are walked. That covers the schema as long as file() passes, because
    // a nested message would fail there.
    for (auto const& file : expectedFiles()) {
        gp::FileDescriptor const* descriptor = generatedFile(file.first);
        // On failure this returns from the helper alone. The test is marked as failed, but its
        // remaining lines still run with whatever was visited so far.
        QVERIFY2(descriptor != nullptr, qPrintable(file.first));
        for (int m = 0; m < descriptor->message_type_count(); ++m) {
            gp::Descriptor const& message = *descriptor->message_type(m);
            for (int f = 0; f < message.field_count(); ++f) {
                visit(message, *message.field(f));
            }
        }
    }
}
} // namespace

class TestWireSchema : public QObject
{
    Q_OBJECT

private slots:
    // The other tests take their files from the table and could not notice a block that was
    // dropped from it, so the totals are fixed here.
    void tableIsComplete()
    {
        auto const files = expectedFiles();
        QCOMPARE(int(files.size()), 128);
        int inVesk = 0;
        for (auto const& file : files) {
            inVesk += file.second.contains(QStringLiteral("package vesk")) ? 1 : 0;
        }
        QCOMPARE(inVesk, 17);
    }

    // Catches a .proto file that was added to or removed from the directory without a matching
    // change in the table. Both lists are ordered by name, as the comparison goes position by
    // position.
    void sourceDirectoryHoldsExactlyTheSchema()
    {
        QStringList expected;
        for (auto const& file : expectedFiles()) {
            expected << file.first;
        }
        const QStringList present =
            QDir(QStringLiteral(QUORVANE_PROTO_DIR)).entryList({QStringLiteral("*.proto")}, QDir::Files, QDir::Name);
        QCOMPARE(present, expected);
    }

    // One row per file, so that a mismatch is reported under the file's name and the remaining
    // files are still checked.
    void file_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("expected");
        for (auto const& file : expectedFiles()) {
            QTest::newRow(qPrintable(file.first)) << file.first << file.second;
        }
    }

    void file()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, expected);
        gp::FileDescriptor const* descriptor = generatedFile(name);
        QVERIFY2(descriptor != nullptr, "not in the generated pool");
        QCOMPARE(describeFile(*descriptor), expected);
    }

    // The schema-wide rules, counted over the generated pool itself.
    void exactlyOneRequiredAndOnePackedField()
    {
        QStringList required;
        QStringList packed;
        // Names are collected instead of counted, so a failure shows which field broke the rule.
        forEachField([&](gp::Descriptor const& message, gp::FieldDescriptor const& field) {
            const QString name = QString::fromStdString(message.full_name() + "." + field.name());
            if (field.is_required()) {
                required << name;
            }
            if (field.is_packed()) {
                packed << name;
            }
        });
        QCOMPARE(required, QStringList{QStringLiteral("vesk.OpenMessageRequest.message")});
        QCOMPARE(packed, QStringList{QStringLiteral("AuthenticateUserReply.ekey")});
    }

    void fieldNumbersStartAtTenAndRise()
    {
        forEachField([](gp::Descriptor const& message, gp::FieldDescriptor const& field) {
            // The first field is compared with 9 and so must be at least 10. Later ones need only
            // exceed their predecessor, which permits gaps such as 15 to 17 in Folder.
            const int previous = field.index() == 0 ? 9 : message.field(field.index() - 1)->number();
            QVERIFY2(field.number() > previous, (message.full_name() + "." + field.name()).c_str());
        });
    }
};

QTEST_APPLESS_MAIN(TestWireSchema)
#include "tst_wireschema.moc"
