// The Node build's flush. Its files are the host's own (NODERAWFS), and Emscripten's fsync does
// nothing for them: a save would rename its new file over bike.ini before the content reached
// the disk, and the rename itself would not be made durable. Here fsync flushes the host's own
// descriptor, a file's or a folder's, as fsync(2) does natively.
/* global mergeInto, LibraryManager, FS, ERRNO_CODES, fs */

mergeInto(LibraryManager.library, {
  fd_sync__deps: ['$FS', '$ERRNO_CODES'],
  fd_sync__sig: 'ii',
  fd_sync: function(fd) {
    var stream = FS.getStream(fd);
    if (!stream) return ERRNO_CODES.EBADF;
    // A stream of Emscripten's own file systems (none in this build) has nothing on the host.
    if (stream.stream_ops || stream.nfd === undefined) return 0;
    try {
      fs.fsyncSync(stream.nfd);
    } catch (e) {
      return e.code && ERRNO_CODES[e.code] ? ERRNO_CODES[e.code] : ERRNO_CODES.EIO;
    }
    return 0;
  },
});
