#pragma once

#include "Core/Vocabulary.h"

namespace Model::Base {

/// Measures the texts of labels in the font that will draw them.
class TextMetrics : public Core::ReferenceCounted {
public:
    /// The width of the text at a text height of 1.
    virtual float GetTextWidth(const String& text) const = 0;
};

} // namespace Model::Base
