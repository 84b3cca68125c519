#include "Xml/Storable.h"

namespace dadozur {

void SaveContext::setPhase(int32_t code)
{
    progress = 0.0;
    phase = code;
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
