#ifndef QUORVANE_GUI_SEARCH_ABSTRACTSEARCHEDITOR_H
#define QUORVANE_GUI_SEARCH_ABSTRACTSEARCHEDITOR_H

#include "gui/search/criteria.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QWidget>

class Mode;
class QComboBox;
class QDateEdit;
class QLineEdit;

// The editor of one criterion row: a subject list, the predicates of the
// chosen subject, and a text field or a date field, whichever the subject
// is compared by. Each subject is a mode of the editor; entering it shows
// the right field and refills the predicate list. Every change the user
// makes, and the end of editing of the text, is announced by commitData so
// that the row is written again.
class AbstractSearchEditor : public QWidget
{
    Q_OBJECT

public:
    explicit AbstractSearchEditor(QWidget* parent);

    virtual void setSubject(int subject) = 0;
    virtual int getSubject() const;
    virtual void setPredicate(int predicate) = 0;
    virtual int getPredicate() const;
    virtual QString getText() const;
    virtual QDate getDate() const;
    virtual void setText(QString const& text);
    virtual void setDate(QDate const& date);

    QSize sizeHint() const override;

signals:
    void commitData(QWidget* editor);

protected:
    virtual void initializeWindow();
    virtual void initializeMode() = 0;

    // The steps the subclasses share: modes 0 to count - 1, one per subject,
    // each showing the field of its kind; the subject names; the predicate
    // list of a kind; a subject or predicate made current when it is in
    // range, with the subclass's own warning otherwise.
    void registerSubjectModes(int subjectCount, SubjectKind (*kindOf)(int));
    void appendSubjects(QStringList const& names);
    void fillPredicates(int mode, int subjectCount, SubjectKind (*kindOf)(int));
    void selectSubject(int subject, int subjectCount, char const* warning);
    void selectPredicate(int predicate, int subjectCount, SubjectKind (*kindOf)(int), char const* warning);

    Mode* mode() const { return m_mode; }

private slots:
    void subjectChanged(int index);
    void predicateChanged(int index);
    void textEditingFinished();
    void dateChanged(QDate date);

private:
    QComboBox* m_subjectList;
    QComboBox* m_predicateList;
    QLineEdit* m_textField;
    QDateEdit* m_dateField;
    Mode* m_mode;
    // The last text that ended an edit and could be written into SQL.
    QString m_acceptedText;
};

// Subjects: document name, document content, creation and modification date.
class DocumentSearchEditor : public AbstractSearchEditor
{
    Q_OBJECT

public:
    explicit DocumentSearchEditor(QWidget* parent);

    void setSubject(int subject) override;
    void setPredicate(int predicate) override;

protected:
    void initializeMode() override;

private slots:
    void enterMode(int mode);
};

// Subjects: sender, message subject, message content, creation and
// modification date.
class MessageSearchEditor : public AbstractSearchEditor
{
    Q_OBJECT

public:
    explicit MessageSearchEditor(QWidget* parent);

    void setSubject(int subject) override;
    void setPredicate(int predicate) override;

protected:
    void initializeMode() override;

private slots:
    void enterMode(int mode);
};

#endif
