# The picture reader (ReadMemberBitmap) on arbitrary JPEG and BMP bytes, and the
# JPEG decoder at reduced sizes.
zv_fuzz(NAME fuzz_picture SOURCES ${CMAKE_CURRENT_LIST_DIR}/picture_fuzz.cpp LIBS zv_archive)
