#include "application/eventloop.h"

#include "application/abstractapplication.h"
#include "application/applicationcomponent.h"

#include <ace/Log_Msg.h>

#include <memory>

namespace application {

int RunEventLoop(AbstractApplication& application)
{
    try {
        // A child of the application object, yet deleted before it: the bus
        // takes the console down with it, and a window must go while the
        // application object is still whole.
        const std::unique_ptr<ApplicationComponent> component = std::make_unique<ApplicationComponent>(&application);
        return application.exec();
    } catch (...) {
        // Written at error priority, the highest the program's log admits.
        ACE_ERROR((LM_ERROR, ACE_TEXT("%N:%l: VESK Client: uncaught exception!\n")));
        return 1;
    }
}

} // namespace application
