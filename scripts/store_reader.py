"""An AMF3 reader of its own for the game's store files, apart from the game's C++ reader.

Reads what the stores hold: undefined, null, booleans, integers, doubles, strings, arrays
(dense and associative parts) and objects (sealed and dynamic members), with the string,
object and traits reference tables. Anything else, and any malformed input, raises
AmfError. A record is returned as a dict, an array as a list (its associative part, if any,
is dropped after checking), undefined and null as None.
"""
import struct


class AmfError(Exception):
    pass


class _Reader:
    MAX_DEPTH = 64

    def __init__(self, data):
        self.data = data
        self.pos = 0
        self.strings = []
        self.objects = []
        self.traits = []

    def byte(self):
        if self.pos >= len(self.data):
            raise AmfError("unexpected end at byte %d" % self.pos)
        b = self.data[self.pos]
        self.pos += 1
        return b

    def take(self, n):
        if n > len(self.data) - self.pos:
            raise AmfError("length %d runs past the end at byte %d" % (n, self.pos))
        chunk = self.data[self.pos:self.pos + n]
        self.pos += n
        return chunk

    def u29(self):
        n = 0
        for _ in range(3):
            b = self.byte()
            if b < 0x80:
                return (n << 7) | b
            n = (n << 7) | (b & 0x7F)
        return (n << 8) | self.byte()

    def string(self):
        header = self.u29()
        if not header & 1:
            index = header >> 1
            if index >= len(self.strings):
                raise AmfError("string reference %d out of range" % index)
            return self.strings[index]
        try:
            text = self.take(header >> 1).decode("utf-8")
        except UnicodeDecodeError as e:
            raise AmfError("text is not UTF-8: %s" % e)
        if text:
            self.strings.append(text)
        return text

    def reference(self, header, kind):
        index = header >> 1
        if index >= len(self.objects):
            raise AmfError("object reference %d out of range" % index)
        value = self.objects[index]
        if value is _Reader:
            raise AmfError("reference %d to a value that contains it" % index)
        if not isinstance(value, kind):
            raise AmfError("reference %d to a %s where a %s belongs" % (index, type(value).__name__, kind.__name__))
        return value

    def value(self, depth=0):
        marker = self.byte()
        if marker in (0x00, 0x01):
            return None
        if marker == 0x02:
            return False
        if marker == 0x03:
            return True
        if marker == 0x04:
            n = self.u29()
            return n - (1 << 29) if n & (1 << 28) else n
        if marker == 0x05:
            return struct.unpack(">d", self.take(8))[0]
        if marker == 0x06:
            return self.string()
        if marker == 0x09:
            return self.array(depth)
        if marker == 0x0A:
            return self.object(depth)
        raise AmfError("marker 0x%02X is not one the stores write, at byte %d" % (marker, self.pos - 1))

    def enter(self, depth):
        if depth >= self.MAX_DEPTH:
            raise AmfError("nesting deeper than %d" % self.MAX_DEPTH)

    def array(self, depth):
        header = self.u29()
        if not header & 1:
            return self.reference(header, list)
        self.enter(depth)
        index = len(self.objects)
        self.objects.append(_Reader)  # being read: a reference to it is a cycle
        while self.string():
            self.value(depth + 1)
        dense = header >> 1
        if dense > len(self.data) - self.pos:
            raise AmfError("count %d runs past the end" % dense)
        result = [self.value(depth + 1) for _ in range(dense)]
        self.objects[index] = result
        return result

    def object(self, depth):
        header = self.u29()
        if not header & 1:
            return self.reference(header, dict)
        self.enter(depth)
        if (header & 2) == 0:
            index = header >> 2
            if index >= len(self.traits):
                raise AmfError("traits reference %d out of range" % index)
            dynamic, sealed = self.traits[index]
        elif header & 4:
            raise AmfError("externalizable object")
        else:
            dynamic = bool(header & 8)
            self.string()  # class name
            count = header >> 4
            if count > len(self.data) - self.pos:
                raise AmfError("count %d runs past the end" % count)
            sealed = [self.string() for _ in range(count)]
            self.traits.append((dynamic, sealed))
        index = len(self.objects)
        self.objects.append(_Reader)
        result = {}
        for name in sealed:
            result[name] = self.value(depth + 1)
        if dynamic:
            while True:
                name = self.string()
                if not name:
                    break
                result[name] = self.value(depth + 1)
        self.objects[index] = result
        return result


def decode(data):
    """The one value that `data` holds; trailing bytes are an error."""
    reader = _Reader(bytes(data))
    value = reader.value()
    if reader.pos != len(reader.data):
        raise AmfError("%d bytes after the value" % (len(reader.data) - reader.pos))
    return value


def read_record(path):
    """The record of a store file, which must be an object."""
    with open(path, "rb") as f:
        value = decode(f.read())
    if not isinstance(value, dict):
        raise AmfError("%s holds a %s, not a record" % (path, type(value).__name__))
    return value
