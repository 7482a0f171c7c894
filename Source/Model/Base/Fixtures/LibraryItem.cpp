/*
 * Stores the four library values of an item, by position in a stream and by name in an element
 * tree. The two stream methods must therefore keep the same order of fields, and the two element
 * methods the same names.
 */
#include "Model/Base/Fixtures/LibraryItem.h"

#include "Core/IO/BlockTree.h"
#include "Core/IO/StreamReader.h"
#include "Core/IO/StreamWriter.h"

namespace Model::Base {

void LibraryItem::ReadLibraryPart(StreamReader& reader) {
    reader.ReadFields(LibraryIdentifier, LibraryRevision, LibrarySchemeRevision, LibrarySchemeRevisionRecognizedAtSave);
}

// The object keeps what it has read: with 3 read and a recognizedScheme of 1, the stream gets 1
// and the member stays 3.
void LibraryItem::WriteLibraryPart(StreamWriter& writer, std::uint32_t recognizedScheme) const {
    writer.WriteFields(LibraryIdentifier, LibraryRevision, LibrarySchemeRevision, recognizedScheme);
}

void LibraryItem::ReadLibraryPart(StreamingContext& context, const BlockTree& element) {
    element.Get(context, "LibraryIdentifier", LibraryIdentifier);
    element.Get(context, "LibraryRevision", LibraryRevision);
    element.Get(context, "LibrarySchemeRevision", LibrarySchemeRevision);
    element.Get(context, "LibrarySchemeRevisionRecognizedAtSave", LibrarySchemeRevisionRecognizedAtSave);
}

void LibraryItem::WriteLibraryPart(StreamingContext& context, BlockTree& element,
                                   std::uint32_t recognizedScheme) const {
    element.Put(context, "LibraryIdentifier", LibraryIdentifier);
    element.Put(context, "LibraryRevision", LibraryRevision);
    element.Put(context, "LibrarySchemeRevision", LibrarySchemeRevision);
    element.Put(context, "LibrarySchemeRevisionRecognizedAtSave", recognizedScheme);
}

} // namespace Model::Base
