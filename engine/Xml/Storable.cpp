#include "Xml/Storable.h"

#include "APIs/TirkPerContextData.h"

namespace dadozur {

void SaveContext::setPhase(int32_t code)
{
    progress = 0.0;
    phase = code;
}

int SaveContext::report(double value)
{
    if (!engineContext)
        return 0;
    const ProgressCallback callback = engineContext->getProgressCallback();
    if (!callback)
        return 0;
    if (value < 0)
        value = progress + (1.0 - progress) * 0.001;
    progress = value;
    const int answer = callback(phase, &progress);
    if (answer == kProgressCancel)
        cancelled = true;
    return answer;
}

void writeElement(const String& tag, Storable* object, SaveContext& context)
{
    if (!object || !context.file)
        return;
    context.file->writeLine("<" + tag + ">");
    object->save(context);
    context.file->writeLine("</" + tag + ">");
}

void saveIfStorable(VexaObject* object, SaveContext& context)
{
    if (auto* storable = dynamic_cast<Storable*>(object))
        storable->save(context);
}

} // namespace dadozur
