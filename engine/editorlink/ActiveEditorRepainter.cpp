/*
 * On the message thread, repaints the processor's editor if one is open; with none open the
 * request is dropped.
 */
#include "engine/editorlink/ActiveEditorRepainter.h"

void ActiveEditorRepainter::handleAsyncUpdate()
{
    if (auto* editor = processor.getActiveEditor())
        editor->repaint();
}
