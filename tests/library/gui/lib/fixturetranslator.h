/*
 * Answers Qt's text lookups from a hash table that a test fills through add(), so that no
 * translation file has to be loaded.
 */
#ifndef QUORVANE_TESTS_FIXTURETRANSLATOR_H
#define QUORVANE_TESTS_FIXTURETRANSLATOR_H

#include <QHash>
#include <QPair>
#include <QTranslator>

// Serves a handful of (context, key) texts, standing in for the program's
// English translation.
class FixtureTranslator : public QTranslator
{
public:
    void add(const char* context, const char* key, const QString& text)
    {
        m_texts.insert(qMakePair(QByteArray(context), QByteArray(key)), text);
    }

    QString translate(const char* context, const char* sourceText, const char* = nullptr,
        int = -1) const override
    {
        // A pair never added gives a null string, which Qt takes as no translation here.
        return m_texts.value(qMakePair(QByteArray(context), QByteArray(sourceText)));
    }

    bool isEmpty() const override { return m_texts.isEmpty(); }

private:
    QHash<QPair<QByteArray, QByteArray>, QString> m_texts;
};

#endif
