#ifndef QUORVANE_CLIENT_DIALOG_DOCUMENTEDITOROPTIONSDIALOG_H
#define QUORVANE_CLIENT_DIALOG_DOCUMENTEDITOROPTIONSDIALOG_H

#include <QDialog>

#include <vector>

class QAbstractButton;
class QCheckBox;
class QDialogButtonBox;
class QLayout;
class QRadioButton;

// Edits the document editor layout settings (documenteditoroptions.h): for
// each tool bar whether it is shown, its area and whether a break follows
// it; for the attachment dock whether it is shown and its area; for the
// revision dock its area. It reads the stored values each time it opens,
// writes all twelve on Save only, and Reset puts the defaults into the
// widgets without writing anything.
class DocumentEditorOptionsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit DocumentEditorOptionsDialog(QWidget* parent);

private slots:
    // Private, as they share their names with QDialog's signals: outside
    // code connecting to accepted or rejected gets the signals.
    void accepted();
    void clicked(QAbstractButton* button);
    void rejected();

private:
    // A check box with the setting it shows, and the four area buttons of
    // one tool bar or dock with theirs.
    struct FlagOption;
    struct AreaOption;

    QLayout* getLayout();
    void initDisplayOptions();
    void initAreaOptions();
    void initBreakOptions();
    void saveDisplayOptions();
    void saveAreaOptions();
    void saveBreakOptions();
    void reset();

    std::vector<FlagOption> displayOptions() const;
    std::vector<AreaOption> areaOptions() const;
    std::vector<FlagOption> breakOptions() const;

    QCheckBox* const m_standardToolBarDisplayCheckBox;
    QRadioButton* const m_standardToolBarLeftAreaRadioButton;
    QRadioButton* const m_standardToolBarRightAreaRadioButton;
    QRadioButton* const m_standardToolBarTopAreaRadioButton;
    QRadioButton* const m_standardToolBarBottomAreaRadioButton;
    QCheckBox* const m_standardToolBarBreakCheckBox;

    QCheckBox* const m_formattingToolBarDisplayCheckBox;
    QRadioButton* const m_formattingToolBarLeftAreaRadioButton;
    QRadioButton* const m_formattingToolBarRightAreaRadioButton;
    QRadioButton* const m_formattingToolBarTopAreaRadioButton;
    QRadioButton* const m_formattingToolBarBottomAreaRadioButton;
    QCheckBox* const m_formattingToolBarBreakCheckBox;

    QCheckBox* const m_iconToolBarDisplayCheckBox;
    QRadioButton* const m_iconToolBarLeftAreaRadioButton;
    QRadioButton* const m_iconToolBarRightAreaRadioButton;
    QRadioButton* const m_iconToolBarTopAreaRadioButton;
    QRadioButton* const m_iconToolBarBottomAreaRadioButton;
    QCheckBox* const m_iconToolBarBreakCheckBox;

    QCheckBox* const m_urlAttachmentsDockWidgetDisplayCheckBox;
    QRadioButton* const m_urlAttachmentsDockWidgetLeftAreaRadioButton;
    QRadioButton* const m_urlAttachmentsDockWidgetRightAreaRadioButton;
    QRadioButton* const m_urlAttachmentsDockWidgetTopAreaRadioButton;
    QRadioButton* const m_urlAttachmentsDockWidgetBottomAreaRadioButton;

    QRadioButton* const m_revisionHistoryDockWidgetLeftAreaRadioButton;
    QRadioButton* const m_revisionHistoryDockWidgetRightAreaRadioButton;
    QRadioButton* const m_revisionHistoryDockWidgetTopAreaRadioButton;
    QRadioButton* const m_revisionHistoryDockWidgetBottomAreaRadioButton;

    QDialogButtonBox* const m_buttonBox;
};

#endif
