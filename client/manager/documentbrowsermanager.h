#ifndef QUORVANE_CLIENT_MANAGER_DOCUMENTBROWSERMANAGER_H
#define QUORVANE_CLIENT_MANAGER_DOCUMENTBROWSERMANAGER_H

#include "manager/applicationviewmanager.h"

// Opens a document browser window when the console asks for one, and one
// window per folder key when the user opens keys granted to him.
class DocumentBrowserManager : public ApplicationViewManager
{
    Q_OBJECT

public:
    explicit DocumentBrowserManager(ApplicationComponentBase* component);
    ~DocumentBrowserManager() override;

public slots:
    void receiveRequest(common::Opcode const majorOpcode,
                        common::Opcode const minorOpcode = common::NoOp,
                        std::string const& request = std::string()) override;
};

#endif
