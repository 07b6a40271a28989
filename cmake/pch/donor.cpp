// Compiled only to produce the precompiled headers that the Qt targets share
// (cmake/precompiled_headers.cmake).
