/*
 * Folds a stream's error flag into that of the context, so one failed stream keeps later `Failed`
 * calls true.
 */
#include "Core/IO/StreamingContext.h"

#include "Core/IO/StreamReader.h"
#include "Core/IO/StreamWriter.h"

namespace Core::IO {

bool StreamingContext::Failed(const StreamReader& reader) {
    if (reader.HasError())
        SetError();
    return HasError();
}

bool StreamingContext::Failed(const StreamWriter& writer) {
    if (writer.HasError())
        SetError();
    return HasError();
}

} // namespace Core::IO
