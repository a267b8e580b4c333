// Placeholder until this subsystem has code of its own.
namespace {
[[maybe_unused]] int unused_editor;
}
