# Sources compiled on their own, outside the batches of the unity build:
# each defines a file-local name (in an anonymous namespace or static) that a
# neighbour in its batch defines too, or a local type a class of its batch
# would have to name; or opens a namespace for the rest of its file (using
# namespace) or defines a macro, which would reach the sources after it.
# Renaming them is fine; a new source should simply use names its library
# does not use elsewhere.
