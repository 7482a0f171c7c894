/*
 * Stores a plot's picture and draws it, either stretched or with its proportions kept.
 * PictureField lets the generic field list read, write and copy the picture, and puts what it
 * loads into the image store of the item's own project. Paint uses one computed size for both
 * picture and border, so the border hugs a fitted picture.
 */
#include "Model/Plots/Items/PlotImage.h"

#include "Core/Imaging/Image.h"
#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/StoredFields.h"
#include "Model/Plots/Items/PlotPainter.h"

namespace Model::Plots {
namespace {

using Base::ImageStoredImage;

class PictureField final : public Base::StoredField {
public:
    explicit PictureField(PlotImage& item) : m_picture(item.Image), m_store(&item.GetProject()->GetImageStore()) {}

    void Load(Reading& context, StreamReader& reader) override {
        // The flag written by Save comes first, so that an item without a picture takes up just
        // the flag and the reader keeps its place.
        if (reader.Read<bool>())
            m_picture.Store(ImageStoredImage::ReadStream(m_store, context, reader));
    }
    void Save(Writing& context, StreamWriter& writer) const override {
        writer.Write(m_picture.Get() != nullptr);
        if (m_picture.Get())
            ImageStoredImage::WriteStream(*m_picture.Get(), context, writer);
    }
    void Load(Reading& context, const BlockTree& element, const String& key) override {
        if (const BlockTree* child = element.FindChild(key))
            m_picture.Store(ImageStoredImage::ReadBlockTree(m_store, context, *child));
    }
    void Save(Writing& context, BlockTree& element, const String& key) const override {
        if (m_picture.Get() && !ImageStoredImage::WriteBlockTree(*m_picture.Get(), context, element, key))
            context.SetError();
    }
    void CopyFrom(const StoredField& source) override {
        // The cast holds because Clone pairs the lists of two items of the same kind. The picture
        // is bound to this item's store, which may belong to another project.
        m_picture.Store(ImageStoredImage::Rebind(static_cast<const PictureField&>(source).m_picture.Get(), m_store));
    }

private:
    DocumentProperty<Ref<ImageStoredImage>>& m_picture;
    Base::ImageStore* m_store;
};

} // namespace

void PlotImage::ListFields(Base::StoredFields& fields) {
    fields.Append("Image", std::make_unique<PictureField>(*this));
    fields.AddWideFlag("LockAspectRatio", LockAspectRatio);
}

Vector2f PlotImage::GetDrawnSize() const {
    const Vector2f size = Size.Get();
    if (!Image.Get() || !LockAspectRatio.Get())
        return size;
    const auto& picture = *Image.Get()->GetImage();
    const float ratio = static_cast<float>(picture.Width()) / static_cast<float>(picture.Height());
    // Put this way, the test also turns away the NaN that a 0 by 0 picture gives.
    if (!(ratio > 0))
        return size;
    // A 400 by 300 picture has the ratio 1.33. In a 1 by 1 rectangle it becomes 1 by 0.75, and in
    // a 2 by 1 rectangle 1.33 by 1.
    return ratio > size.x / size.y ? Vector2f(size.x, size.x / ratio) : Vector2f(ratio * size.y, size.y);
}

void PlotImage::Paint(Painter& painter) const {
    const Vector2f size = GetDrawnSize();
    if (Image.Get()) {
        // Works on a copy, so that the texture and colour don't reach the border or the caller's
        // state.
        DrawState state = painter.State;
        state.Texture = Image.Get()->GetImage();
        state.TextureTransform = Matrix4f::Identity();
        state.Color = {255, 255, 255};
        painter.Context.Buffer.AddRectangle(state, 0, 0, size.x, size.y);
    }
    if (Border.Get())
        painter.DrawBorder(size);
}

} // namespace Model::Plots
