using System;
using System.Security.Cryptography;
using System.Text.Json.Nodes;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// How a document keeps a password: a salted PBKDF2 hash, never the text,
    /// so that a saved file can check a password without revealing it.
    /// </summary>
    internal static class PasswordHash
    {
        private const int Iterations = 20000;
        private const int SaltBytes = 16;
        private const int HashBytes = 32;

        public static JsonObject Make(string password)
        {
            byte[] salt = RandomNumberGenerator.GetBytes(SaltBytes);
            return new JsonObject
            {
                ["salt"] = Convert.ToBase64String(salt),
                ["hash"] = Convert.ToBase64String(Derive(password, salt)),
            };
        }

        /// <summary>Whether `password` is the one `record` was made from; false for a missing record or password.</summary>
        public static bool Matches(JsonNode? record, string? password)
        {
            if (record is not JsonObject fields || password == null)
                return false;
            byte[]? salt = Bytes(fields["salt"]);
            byte[]? hash = Bytes(fields["hash"]);
            return salt != null && hash != null && CryptographicOperations.FixedTimeEquals(Derive(password, salt), hash);
        }

        private static byte[] Derive(string password, byte[] salt) =>
            Rfc2898DeriveBytes.Pbkdf2(DocumentText.Bytes(password), salt, Iterations, HashAlgorithmName.SHA256, HashBytes); // a lone surrogate too

        private static byte[]? Bytes(JsonNode? node)
        {
            try
            {
                return node is JsonValue value && value.TryGetValue(out string? text) ? Convert.FromBase64String(text) : null;
            }
            catch (FormatException)
            {
                return null;
            }
        }
    }
}
