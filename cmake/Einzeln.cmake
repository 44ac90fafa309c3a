# Sources compiled on their own, outside the batches of the unity build
# (kzmv_einzeln(<folder> <sources...>)), each with the reason. None at
# present: a file-local name (anonymous namespace, static, a using-declaration
# there) is unique within its library, no source opens a namespace for the
# rest of its file (using namespace at file scope), and a file-local macro is
# undefined at the file's end, since a batch carries each of them into the
# sources after it. A new source simply uses names its library does not use
# elsewhere; a name that cannot change goes here with the reason.
