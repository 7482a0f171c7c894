/*
 * Makes, fills, copies and reads OpenGL buffers and textures, and builds the vertex arrays and
 * programs that draws use. `Setup` has to run first, since it reads the limits that the size
 * checks compare against and makes the executor that `Execute` hands command buffers to. Vertex
 * arrays, shaders and programs are made on first request, kept in maps and shared by equal
 * requests. A buffer or texture that cannot be made is reported and comes back as 0 or null.
 * `Setup` takes the render lock itself, while many of the other methods assert that the caller
 * already holds it.
 */
#include "Gx/Device/OpenGLRenderer.h"

#include "Core/Windows/OpenGL/Adapter.h"
#include "Gx/Device/OpenGLExecutor.h"
#include "Gx/Device/OpenGLFormats.h"

#include <algorithm>
#include <cassert>
#include <limits>

namespace UI::Gx {
namespace {

// The value stays 0 if the context does not know the name, so a limit that cannot be read lets
// nothing through.
int QueryInteger(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

/// Names an object for graphics debuggers and the driver's messages.
void LabelObject(GLenum kind, GLuint object, std::string_view name) {
    // OpenGL promises room for 256 characters with the terminator, so 255 fit on every driver. The
    // length is passed along because a string view need not end in a zero.
    constexpr std::size_t LongestLabel = 255;
    if (!name.empty())
        glObjectLabel(kind, object, static_cast<GLsizei>(std::min(name.size(), LongestLabel)), name.data());
}

void DescribeAttribute(GLuint vertexArray, const VertexLayout::Element& element) {
    // The number of the semantic is the attribute location, so vertex shaders have to declare
    // their inputs at the same numbers.
    const auto location = static_cast<GLuint>(element.Semantic);
    // Colours lie as blue, green, red, alpha bytes and reach the shader as 0 to 1, so 255 becomes
    // 1.0. Identifiers take the integer call, as a float would lose the low bits of numbers above
    // 2^24. For the float formats the enumerator's value is itself the number of components.
    if (element.Format == VertexLayout::Formats::Color8)
        glVertexArrayAttribFormat(vertexArray, location, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, element.Offset);
    else if (element.Format == VertexLayout::Formats::Unsigned2)
        glVertexArrayAttribIFormat(vertexArray, location, 2, GL_UNSIGNED_INT, element.Offset);
    else
        glVertexArrayAttribFormat(vertexArray, location, static_cast<GLint>(element.Format), GL_FLOAT, GL_FALSE,
                                  element.Offset);
    glVertexArrayAttribBinding(vertexArray, location, OpenGLExecutor::VertexBinding);
    glEnableVertexArrayAttrib(vertexArray, location);
}

/// The object matrix is an input that steps once an instance, so setting it costs a draw no change of state.
void DescribeObjectMatrix(GLuint vertexArray) {
    // The matrix fills locations 12 to 15, the last of the 16 that OpenGL guarantees, so no vertex
    // semantic may reach 12. Its rows start at bytes 0, 16, 32 and 48 of the instance data.
    constexpr GLuint FirstLocation = 12;
    for (GLuint row = 0; row < 4; ++row) {
        glVertexArrayAttribFormat(vertexArray, FirstLocation + row, 4, GL_FLOAT, GL_FALSE, row * 4 * sizeof(float));
        glVertexArrayAttribBinding(vertexArray, FirstLocation + row, OpenGLExecutor::InstanceBinding);
        glEnableVertexArrayAttrib(vertexArray, FirstLocation + row);
    }
    glVertexArrayBindingDivisor(vertexArray, OpenGLExecutor::InstanceBinding, 1);
}

template <typename GetLog>
std::string ReadInfoLog(GLuint object, GetLog getLog) {
    // A log longer than the buffer is cut off. The driver reports the length without the
    // terminator, so the resize drops that and the unused rest.
    std::string log(4096, '\0');
    GLsizei length = 0;
    getLog(object, static_cast<GLsizei>(log.size()), &length, log.data());
    log.resize(length);
    return log;
}

} // namespace

OpenGLRenderer::OpenGLRenderer(std::unique_ptr<Core::Windows::OpenGL::Adapter> adapter)
    : m_adapter(std::move(adapter)) {
    // No OpenGL call is made here; that waits for `Setup`.
    assert(m_adapter);
}

// The context goes with the adapter, and takes with it all objects that are left.
OpenGLRenderer::~OpenGLRenderer() = default;

bool OpenGLRenderer::Setup() {
    const std::scoped_lock lock(Lock());
    // One alignment has to serve uniform and storage ranges alike, so the largest wins: with 256
    // for uniform and 32 for storage it is 256, and it is never below 16.
    m_limits = {.TextureSize = QueryInteger(GL_MAX_TEXTURE_SIZE),
                .VolumeSize = QueryInteger(GL_MAX_3D_TEXTURE_SIZE),
                .TextureSlices = QueryInteger(GL_MAX_ARRAY_TEXTURE_LAYERS),
                .DataAlignment =
                    static_cast<std::size_t>(std::max({16, QueryInteger(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT),
                                                       QueryInteger(GL_SHADER_STORAGE_BUFFER_OFFSET_ALIGNMENT)})),
                // A size that fits a signed 32-bit number, which every driver takes.
                .BufferSize = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())};

    // By default OpenGL puts the origin at the lower left and runs clip depth from -1 to 1.
    // Projection matrices and the row order of uploads and read-backs depend on this call.
    glClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);
    glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
    glDisable(GL_DITHER);
    // Rows are packed without gaps. With the default alignment of 4, a row of three R8 texels
    // would count as 4 bytes, and transfers would run past the sizes worked out from
    // `BytesPerPixel`.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    m_executor = std::make_unique<OpenGLExecutor>(*this);
    // An error left by a call before this point also makes the setup fail.
    return glGetError() == GL_NO_ERROR;
}

DeviceHandle OpenGLRenderer::CreateDeviceBuffer(std::size_t size, BufferUsages usage, Bytes data,
                                                std::string_view name) {
    assert(Lock().IsHeldByThisThread() && data.size() <= size);
    if (size == 0 || size > m_limits.BufferSize) {
        ReportFailure("buffer", name, "Its size is out of range.");
        return 0;
    }

    // `glNamedBufferData` reads `size` bytes from the pointer, so shorter data is first copied
    // into a zeroed block: 100 bytes for a buffer of 256 are followed by 156 zeros. The vector
    // stands outside the branch because `data` points into it until the upload.
    std::vector<std::byte> padded;
    if (data.size() < size) {
        padded.resize(size);
        std::ranges::copy(data, padded.begin());
        data = padded;
    }

    GLuint buffer = 0;
    // Takes away an older error, which the check below would otherwise blame on this buffer.
    glGetError();
    glCreateBuffers(1, &buffer);
    glNamedBufferData(buffer, size, data.data(), usage == BufferUsages::Dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    if (glGetError() != GL_NO_ERROR) {
        glDeleteBuffers(1, &buffer);
        ReportFailure("buffer", name, "The device has no memory for it.");
        return 0;
    }
    LabelObject(GL_BUFFER, buffer, name);
    return buffer;
}

void OpenGLRenderer::UpdateBuffer(const DeviceBuffer& buffer, Bytes data, std::size_t offset) {
    // The new bytes must lie within the existing buffer, as an update does not make it grow.
    assert(Lock().IsHeldByThisThread() && offset + data.size() <= buffer.Size());
    glNamedBufferSubData(buffer.Handle(), offset, data.size(), data.data());
}

DeviceHandle OpenGLRenderer::GetLayout(const VertexLayout& layout) {
    // Equal layouts share one vertex array. It holds formats and binding numbers but no buffers,
    // so it can serve any buffer whose vertices have this layout.
    const auto [entry, isNew] = m_layouts.try_emplace(layout);
    if (isNew) {
        glCreateVertexArrays(1, &entry->second);
        for (const VertexLayout::Element& element : layout.Elements())
            DescribeAttribute(entry->second, element);
        DescribeObjectMatrix(entry->second);
        ++m_counters.ObjectsCreated;
    }
    return entry->second;
}

bool OpenGLRenderer::Prepare(const Program& program) {
    assert(Lock().IsHeldByThisThread());
    // The result is kept even when it is 0, so a program that failed is not linked again at each
    // draw.
    if (!program.Handle)
        program.Handle = Link(program);
    return *program.Handle != 0;
}

DeviceHandle OpenGLRenderer::Compile(unsigned type, const Program::Stage& stage) {
    if (stage.Source.empty()) {
        ReportFailure("shader", stage.Name, "There is no such built-in file.");
        return 0;
    }
    // The entry starts as 0 and is overwritten only after a successful compile. A broken source
    // therefore stays at 0: later requests for it return at once, without a second compile or
    // report.
    const auto [entry, isNew] = m_shaders.try_emplace(stage.Source);
    if (!isNew)
        return entry->second;

    const GLuint shader = glCreateShader(type);
    const char* source = stage.Source.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    ++m_counters.ShadersCompiled;

    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        ReportFailure("shader", stage.Name, ReadInfoLog(shader, glGetShaderInfoLog));
        glDeleteShader(shader);
        return 0;
    }
    return entry->second = shader;
}

DeviceHandle OpenGLRenderer::Link(const Program& program) {
    // Both stages are compiled before either is checked, so one attempt reports the errors of
    // both.
    const GLuint vertex = Compile(GL_VERTEX_SHADER, program.Vertex);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, program.Fragment);
    if (!vertex || !fragment)
        return 0;
    // Programs made from the same two shaders share one handle. As with shaders, a failed link
    // leaves 0 behind and is not tried again.
    const auto [entry, isNew] = m_programs.try_emplace({vertex, fragment});
    if (!isNew)
        return entry->second;

    const std::string name = program.Vertex.Name + " + " + program.Fragment.Name;
    const GLuint handle = glCreateProgram();
    // The shaders stay alive after linking, since `m_shaders` may hand them to other programs.
    glAttachShader(handle, vertex);
    glAttachShader(handle, fragment);
    glLinkProgram(handle);

    GLint linked = GL_FALSE;
    glGetProgramiv(handle, GL_LINK_STATUS, &linked);
    if (!linked) {
        ReportFailure("program", name, ReadInfoLog(handle, glGetProgramInfoLog));
        glDeleteProgram(handle);
        return 0;
    }
    LabelObject(GL_PROGRAM, handle, name);
    ++m_counters.ObjectsCreated;
    return entry->second = handle;
}

void OpenGLRenderer::Execute(const CommandBuffer::Contents& contents) {
    // The executor exists only once `Setup` has run.
    assert(Lock().IsHeldByThisThread());
    m_executor->Execute(contents);
}

void OpenGLRenderer::Delete(ReleaseQueue::Kinds kind, DeviceHandle handle) {
    // Every kind other than a texture is deleted as a buffer. Vertex arrays, shaders and programs
    // do not come through here; they last as long as the context.
    if (kind == ReleaseQueue::Kinds::Texture)
        glDeleteTextures(1, &handle);
    else
        glDeleteBuffers(1, &handle);
}

void OpenGLRenderer::Finish() {
    assert(Lock().IsHeldByThisThread());
    // Blocks until the device has completed all commands given so far.
    glFinish();
}

bool OpenGLRenderer::Fits(const TextureDescription& description) const {
    const auto within = [](int value, int limit) { return value >= 1 && value <= limit; };
    // The limit for volumes holds for width, height and depth alike.
    const int side = description.Kind == TextureKinds::Volume ? m_limits.VolumeSize : m_limits.TextureSize;
    if (!within(description.Width, side) || !within(description.Height, side))
        return false;

    switch (description.Kind) {
    case TextureKinds::Array: return within(description.Layers, m_limits.TextureSlices);
    case TextureKinds::Volume: return within(description.Layers, side);
    case TextureKinds::CubeArray:
        // Cube faces have to be square, and each cube takes six slices: a limit of 2048 slices
        // allows 341 cubes.
        return description.Width == description.Height && within(description.Layers, m_limits.TextureSlices / 6);
    default: return description.Layers == 1;
    }
}

Ref<Texture> OpenGLRenderer::CreateTexture(const TextureDescription& description, Bytes texels, std::string_view name) {
    assert(Lock().IsHeldByThisThread());
    if (!Fits(description)) {
        ReportFailure("texture", name, "Its size is out of range.");
        return nullptr;
    }
    // Empty texels are allowed and ask for a cleared texture, but data that is there must cover
    // the whole top level.
    if (!texels.empty() && texels.size() < description.ByteSize()) {
        ReportFailure("texture", name, "Its data is too short.");
        return nullptr;
    }

    // Storage is allocated once for all levels and cannot grow later, so the number of levels has
    // to be settled before the call.
    const TextureDescription resolved = description.WithMipLevelsResolved();
    const OpenGLFormat& format = GetOpenGLFormat(resolved.Format);
    GLuint handle = 0;
    glGetError();
    glCreateTextures(GetOpenGLTarget(resolved.Kind), 1, &handle);
    if (resolved.Kind == TextureKinds::Single)
        glTextureStorage2D(handle, resolved.MipLevels, format.Internal, resolved.Width, resolved.Height);
    else
        glTextureStorage3D(handle, resolved.MipLevels, format.Internal, resolved.Width, resolved.Height,
                           resolved.Slices());
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &handle);
        ReportFailure("texture", name, "The device has no memory for it.");
        return nullptr;
    }
    LabelObject(GL_TEXTURE, handle, name);

    auto texture = MakeRef<Texture>(Own(ReleaseQueue::Kinds::Texture, handle, resolved.AllLevelsByteSize()), resolved);
    // With texels, the upload fills level 0 and derives the others from it. Without them each
    // level is cleared to zero, because new storage holds undefined contents.
    if (!texels.empty())
        UpdateTexture(*texture, texels);
    else
        for (int level = 0; level < resolved.MipLevels; ++level)
            glClearTexImage(handle, level, format.Channels, format.Type, nullptr);
    return texture;
}

void OpenGLRenderer::UpdateTexture(const Texture& texture, Bytes texels) {
    const TextureDescription& description = texture.Description();
    assert(Lock().IsHeldByThisThread() && texels.size() >= description.ByteSize());
    const OpenGLFormat& format = GetOpenGLFormat(description.Format);
    if (description.Kind == TextureKinds::Single)
        glTextureSubImage2D(texture.Handle(), 0, 0, 0, description.Width, description.Height, format.Channels,
                            format.Type, texels.data());
    else
        glTextureSubImage3D(texture.Handle(), 0, 0, 0, 0, description.Width, description.Height, description.Slices(),
                            format.Channels, format.Type, texels.data());
    // The upload replaces level 0 alone; without this step the smaller levels would go on showing
    // the previous picture.
    if (description.MipLevels > 1)
        glGenerateTextureMipmap(texture.Handle());
    ++m_counters.TextureUploads;
}

void OpenGLRenderer::CopyTexture(const Texture& source, const Texture& destination) {
    const TextureDescription& from = source.Description();
    const TextureDescription& to = destination.Description();
    assert(Lock().IsHeldByThisThread() && from.Format == to.Format && from.ByteSize() == to.ByteSize());
    // Copies all slices of level 0. Smaller levels of the destination keep what they had.
    glCopyImageSubData(source.Handle(), GetOpenGLTarget(from.Kind), 0, 0, 0, 0, destination.Handle(),
                       GetOpenGLTarget(to.Kind), 0, 0, 0, 0, from.Width, from.Height, from.Slices());
}

bool OpenGLRenderer::ReadTexture(const Texture& texture, std::span<std::byte> destination, const PixelRectangle& area,
                                 int slice, int mipLevel) {
    const OpenGLFormat& format = GetOpenGLFormat(texture.Description().Format);
    // Texels come out in the memory layout of the texture's own format, for example 8 bytes each
    // for RGBA16F.
    return Read(texture, destination, {area, slice, mipLevel, format.Channels, format.Type, format.BytesPerPixel});
}

bool OpenGLRenderer::ReadTextureAsFloats(const Texture& texture, std::span<float> destination,
                                         const PixelRectangle& area, int slice, int mipLevel) {
    // Each texel takes four floats, so the destination needs 4 × width × height of them. Channels
    // that a colour format lacks read as 0, and a missing alpha as 1.
    return Read(texture, std::as_writable_bytes(destination),
                {area, slice, mipLevel, GL_RGBA, GL_FLOAT, 4 * sizeof(float)});
}

bool OpenGLRenderer::Read(const Texture& texture, std::span<std::byte> destination, const ReadRequest& request) {
    assert(Lock().IsHeldByThisThread());
    const TextureDescription& description = texture.Description();
    const PixelRectangle& area = request.Area;
    assert(request.Slice < description.Slices() && request.MipLevel < description.MipLevels);
    // Each level halves the size, rounded down but not below 1: a 256 × 4 texture measures 32 × 1
    // at level 3.
    const PixelRectangle whole{0, 0, std::max(description.Width >> request.MipLevel, 1),
                               std::max(description.Height >> request.MipLevel, 1)};
    const std::size_t size = request.BytesPerPixel * area.Width * area.Height;
    // An area that reaches outside the level changes when it is intersected, so it is refused
    // rather than trimmed. Nothing has been written to the destination at this point.
    if (area.IsEmpty() || area.Intersection(whole) != area || destination.size() < size)
        return false;

    glGetError();
    // Reads a depth of one slice; in a cube array each face counts as a slice.
    glGetTextureSubImage(texture.Handle(), request.MipLevel, area.Left, area.Top, request.Slice, area.Width,
                         area.Height, 1, request.Channels, request.Type, static_cast<GLsizei>(size),
                         destination.data());
    ++m_counters.ReadBacks;
    const GLenum error = glGetError();
    // The adapter is told of the error as well, while the caller just gets false.
    if (error != GL_NO_ERROR)
        m_adapter->HandleError(error);
    return error == GL_NO_ERROR;
}

} // namespace UI::Gx
