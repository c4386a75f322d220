// The standard streams of the web build, which has no file system: the bytes
// written to 1 and 2 go one by one to Module.stdout and Module.stderr, in
// program order with nothing held back for a line end, and reads of 0 take
// bytes from Module.stdin() until it returns null, the end of input. (The
// page's keyboard is not read here: see keyboard.cpp.)
mergeInto(LibraryManager.library, {
  fd_write__sig: 'iiiii',
  fd_write: function (fd, iov, iovcnt, pnum) {
    var put = fd === 1 ? Module['stdout'] : fd === 2 ? Module['stderr'] : null;
    if (!put) return 8; // EBADF
    var num = 0;
    for (var i = 0; i < iovcnt; i++) {
      var ptr = HEAP32[(iov + i * 8) >> 2];
      var len = HEAP32[(iov + i * 8 + 4) >> 2];
      for (var j = 0; j < len; j++) put(HEAPU8[ptr + j]);
      num += len;
    }
    HEAP32[pnum >> 2] = num;
    return 0;
  },

  fd_read__sig: 'iiiii',
  fd_read: function (fd, iov, iovcnt, pnum) {
    var get = fd === 0 ? Module['stdin'] : null;
    if (!get) return 8; // EBADF
    var num = 0;
    for (var i = 0; i < iovcnt; i++) {
      var ptr = HEAP32[(iov + i * 8) >> 2];
      var len = HEAP32[(iov + i * 8 + 4) >> 2];
      for (var j = 0; j < len; j++) {
        var b = get();
        if (b === null || b === undefined) {
          HEAP32[pnum >> 2] = num;
          return 0;
        }
        HEAPU8[ptr + j] = b;
        num += 1;
      }
    }
    HEAP32[pnum >> 2] = num;
    return 0;
  },
});
