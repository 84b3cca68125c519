#include "Vexa/MessageBox.h"

#include <atomic>
#include <cstdio>

namespace dadozur {

namespace {

void writeToStandardError(const char* text, const char* title)
{
    std::fprintf(stderr, "%s: %s\n", title ? title : "", text ? text : "");
    std::fflush(stderr);
}

std::atomic<MessageBoxHandler> currentHandler{&writeToStandardError};

} // namespace

void showMessageBox(const char* text, const char* title)
{
    currentHandler.load()(text, title);
}

MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler)
{
    return currentHandler.exchange(handler ? handler : &writeToStandardError);
}

} // namespace dadozur
